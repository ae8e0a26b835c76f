#pragma once
// Platform testlerinin ortak parçaları: ortak test desteğinden.
#include "destek/gecici.h"

namespace morvadelin::platform::test {
using morvadelin::test::GeciciKlasor;
using morvadelin::test::OrtamDegiskeni;
}  // namespace morvadelin::platform::test
