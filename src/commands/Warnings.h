#pragma once

#include <string_view>

namespace velmora {

// Warnings of the commands, shown through MainView::ShowWarning.
inline constexpr std::u16string_view WarningNoFo = u"foに値を入力してください";
inline constexpr std::u16string_view WarningNoQ = u"Qに値を入力してください";
inline constexpr std::u16string_view WarningNotPositive = u"ゼロ以下の伝達関数パラメータは不正です";
inline constexpr std::u16string_view WarningNoReferenceLpf = u"標準Zに値を入力してください";
// The high-pass text has always carried a doubled "に"; it is kept as users know it.
inline constexpr std::u16string_view WarningNoReferenceHpf = u"標準Zにに値を入力してください";
inline constexpr std::u16string_view WarningNoComponents = u"R1,R2,R3,C1,C2,C3 に値をセットしてください";
inline constexpr std::u16string_view WarningSeriesRange = u"E系列には0～462の値を指定してください";

}  // namespace velmora
