#include "exchange/CardExchangeMethodSelectionPopup.h"

#include "ui/QuorSceneManager.h"

void CardExchangeMethodSelectionPopup::Open() {
    sceneManager().OpenPopup<CardExchangeMethodSelectionPopup>(nullptr, false, true);
}
