#include "social/TwitterConnectScene.h"
