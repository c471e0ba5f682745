#pragma once
// The kinds of idol material. The card records name them (a template note remembers its
// material's kind) and the idol material registry above them files its records by them.

#include <cstdint>

namespace Quor::Model::Data {

enum class QuorIdolMaterialType : std::int32_t { IdolBgOn = 0, IdolBgOff = 1, IdolSign = 2, SozaiLogo = 3 };

} // namespace Quor::Model::Data
