#pragma once
#include "ui/ara.h"
