/*
 * Turns an ExchangeCardData into a Setup call; frontSide 2 passes false there.
 */
#include "exchange/ExchangeCardView.h"

void ExchangeCardView::SetupCardData(const ExchangeCardData& data, OnLoaded onComplete) {
    Setup(data.id, data.savePathType, data.hasBothSides, data.frontSide == data.SideA, false, std::move(onComplete));
}
