#include "exchange/QRReaderScene.h"
