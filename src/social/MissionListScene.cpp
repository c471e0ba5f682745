#include "social/MissionListScene.h"
