#include "collection/MyNameCardScene.h"
