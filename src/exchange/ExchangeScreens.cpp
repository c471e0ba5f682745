#include "exchange/ExchangeScreens.h"

#include "exchange/ExchangeScene.h"
#include "exchange/OnlineExchangeRequestListScene.h"

namespace Quor::Exchange {

void RegisterScreens() {
    RegisterScreen<ExchangeScene>();
    RegisterScreen<OnlineExchangeRequestListScene>();
}

} // namespace Quor::Exchange
