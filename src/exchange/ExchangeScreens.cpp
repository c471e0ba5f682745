#include "exchange/ExchangeScreens.h"

#include "exchange/CardExchangeMethodSelectionPopup.h"
#include "exchange/ExchangeCancelPopup.h"
#include "exchange/ExchangeCardDetailPopup.h"
#include "exchange/ExchangeChangePopup.h"
#include "exchange/ExchangeHomeScene.h"
#include "exchange/ExchangeQRCodeScene.h"
#include "exchange/ExchangeRecheckScene.h"
#include "exchange/ExchangeScene.h"
#include "exchange/ExchangeSettingScene.h"
#include "exchange/OnlineExchangeListScene.h"
#include "exchange/OnlineExchangeRequestListScene.h"
#include "exchange/OnlineExchangeResiveScene.h"
#include "exchange/OnlineExchangeTransitionPopup.h"
#include "exchange/QRReaderScene.h"

namespace Quor::Exchange {

void RegisterScreens() {
    RegisterScreen<CardExchangeMethodSelectionPopup>();
    RegisterScreen<ExchangeCancelPopup>();
    RegisterScreen<ExchangeCardDetailPopup>();
    RegisterScreen<ExchangeChangePopup>();
    RegisterScreen<ExchangeHomeScene>();
    RegisterScreen<ExchangeQRCodeScene>();
    RegisterScreen<ExchangeRecheckScene>();
    RegisterScreen<ExchangeScene>();
    RegisterScreen<ExchangeSettingScene>();
    RegisterScreen<OnlineExchangeListScene>();
    RegisterScreen<OnlineExchangeRequestListScene>();
    RegisterScreen<OnlineExchangeResiveScene>();
    RegisterScreen<OnlineExchangeTransitionPopup>();
    RegisterScreen<QRReaderRecheckScene>();
    RegisterScreen<QRReaderScene>();
}

} // namespace Quor::Exchange
