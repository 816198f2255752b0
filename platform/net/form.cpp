/*
 * Builds a form body by percent-encoding each name and value separately through libcurl and then
 * joining them, so the only bare '=' and '&' in the result are the separators added here.
 */
#include "platform/net/form.h"

#include <curl/curl.h>

#include <memory>
#include <stdexcept>

namespace quorin {

std::string url_encode(const std::string& text) {
    if (text.empty()) return {};
    // The handle argument is ignored by libcurl's escaping; no easy handle is needed.
    std::unique_ptr<char, decltype(&curl_free)> escaped(
        curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), &curl_free);
    if (!escaped) throw std::bad_alloc();
    return std::string(escaped.get());
}

Form& Form::add(std::string name, std::string value) {
    fields_.emplace_back(std::move(name), std::move(value));
    return *this;
}

std::string Form::encoded() const {
    std::string out;
    for (const auto& [name, value] : fields_) {
        // True from the second field on, even after empty ones, since each field writes at least
        // its '='. The fields a="1 2" and b="" give a=1%202&b=.
        if (!out.empty()) out += '&';
        out += url_encode(name);
        out += '=';
        out += url_encode(value);
    }
    return out;
}

}  // namespace quorin
