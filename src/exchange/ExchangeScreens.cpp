/*
 * Registers the screens of the card exchange by handing each class to the RegisterScreen template
 * as a type argument. No screen object is passed in or kept here, so control runs straight through
 * one function that takes no input and returns nothing. The two exchange scene classes, for
 * instance, each declare a static ClassName and a static BuildTemplate that takes the root node.
 */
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
#include "exchange/OnlineExchangeApplyCautionPopup.h"
#include "exchange/OnlineExchangeApplySettingPopup.h"
#include "exchange/OnlineExchangeCardDetailPopup.h"
#include "exchange/OnlineExchangeFilterSettingsPopup.h"
#include "exchange/OnlineExchangeListScene.h"
#include "exchange/OnlineExchangeRequestListScene.h"
#include "exchange/OnlineExchangeResiveListScene.h"
#include "exchange/OnlineExchangeResiveScene.h"
#include "exchange/OnlineExchangeTextInputPopup.h"
#include "exchange/OnlineExchangeTransitionPopup.h"
#include "exchange/OnlineRequestExchangeFilterSettingsPopup.h"
#include "exchange/QRReaderScene.h"

namespace Quor::Exchange {

// A new screen needs its own line here and a header above that declares its class, since the type
// argument must be a known name.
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
    RegisterScreen<OnlineExchangeApplyCautionPopup>();
    RegisterScreen<OnlineExchangeApplySettingPopup>();
    RegisterScreen<OnlineExchangeCardDetailPopup>();
    RegisterScreen<OnlineExchangeFilterSettingsPopup>();
    RegisterScreen<OnlineExchangeListScene>();
    RegisterScreen<OnlineExchangeRequestListScene>();
    RegisterScreen<OnlineExchangeResiveListScene>();
    RegisterScreen<OnlineExchangeResiveScene>();
    // Has no include of its own name above; its declaration arrives through one of the other
    // headers, so dropping an include that looks spare can break this line.
    RegisterScreen<OnlineExchangeRequestCardDetailPopup>();
    RegisterScreen<OnlineExchangeTextInputPopup>();
    RegisterScreen<OnlineExchangeTransitionPopup>();
    // Likewise declared through a header of another name.
    RegisterScreen<QRReaderRecheckScene>();
    RegisterScreen<OnlineRequestExchangeFilterSettingsPopup>();
    RegisterScreen<QRReaderScene>();
}

} // namespace Quor::Exchange
