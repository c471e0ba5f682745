#include "exchange/ExchangeScreens.h"

#include "exchange/CardExchangeMethodSelectionPopup.h"
#include "exchange/ExchangeChangePopup.h"
#include "exchange/ExchangeScene.h"
#include "exchange/OnlineExchangeListScene.h"
#include "exchange/OnlineExchangeRequestListScene.h"
#include "exchange/OnlineExchangeResiveScene.h"
#include "exchange/OnlineExchangeTransitionPopup.h"
#include "exchange/QRReaderScene.h"

namespace Quor::Exchange {

void RegisterScreens() {
    RegisterScreen<CardExchangeMethodSelectionPopup>();
    RegisterScreen<ExchangeChangePopup>();
    RegisterScreen<ExchangeScene>();
    RegisterScreen<OnlineExchangeListScene>();
    RegisterScreen<OnlineExchangeRequestListScene>();
    RegisterScreen<OnlineExchangeResiveScene>();
    RegisterScreen<OnlineExchangeTransitionPopup>();
    RegisterScreen<QRReaderScene>();
}

} // namespace Quor::Exchange
