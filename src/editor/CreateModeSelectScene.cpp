#include "editor/CreateModeSelectScene.h"
