#pragma once
// ExchangeCardView: the card view of the exchange pages, set up from an ExchangeCardData: the
// card's full images (missing files downloaded), both sides when it has them, side A first
// exactly when its front side is A.

#include "card/canvas/NameCardView.h"
#include "exchange/ExchangeCardData.h"

class ExchangeCardView : public Quor::NameCardView {
public:
    static ExchangeCardView& BuildTemplate(Engine::Node& root, Engine::Vector2 size) {
        return BuildView<ExchangeCardView>(root, size);
    }

    // onComplete(false) when the image could not be shown.
    void SetupCardData(const ExchangeCardData& data, OnLoaded onComplete = {});
};
