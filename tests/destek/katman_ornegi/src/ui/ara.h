#pragma once
#include "tk/widget.h"
