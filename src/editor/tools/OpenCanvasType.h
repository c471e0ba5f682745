#pragma once
// The purpose of a design in progress; the profile form below the editor needs it too.
#include "collection/OpenCanvasType.h"
