/*
 * Finds the running services or a shared null instance, and turns remote text into integers
 * through a strict parser that refuses partial matches.
 */
#include "services/PublisherServices.h"

#include <charconv>

namespace Zolvar {

PublisherServices& PublisherServices::Get() {
    if (eng::Engine::HasCurrent())
        if (auto* installed = eng::Engine::Current().GetSystem<PublisherServices>()) return *installed;
    static PublisherServices none;
    return none;
}

void PublisherServices::ShowRewardedVideo(const std::string& /*placement*/, std::function<void(bool)> done) {
    if (done) done(false);
}

int PublisherServices::RemoteInt(const std::string& key, int defaultValue) const {
    // A missing key returns the default as text and parses back to itself; value_or covers values
    // such as "abc" or "12.5".
    return ParseDecimalInt32(RemoteString(key, std::to_string(defaultValue))).value_or(defaultValue);
}

template <class T>
std::optional<T> ParseDecimal(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // from_chars takes no plus sign, so one is dropped: "+7" gives 7, while "+-7" keeps its plus
    // and fails.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    T value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}
// The template body lives here, so other types would not link.
template std::optional<int32_t> ParseDecimal<int32_t>(std::string_view);
template std::optional<int64_t> ParseDecimal<int64_t>(std::string_view);

}  // namespace Zolvar
