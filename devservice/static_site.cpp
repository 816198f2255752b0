// SPDX-License-Identifier: Apache-2.0
#include "devservice/static_site.h"

#include <array>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace quorin::devservice {

namespace fs = std::filesystem;

namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The request path with %XX decoded, or nothing when an escape is malformed or decodes to a
// byte no file name here holds (NUL, a backslash).
std::optional<std::string> percent_decoded(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        char c = path[i];
        if (c == '%') {
            if (i + 2 >= path.size()) return std::nullopt;
            const int hi = hex_value(path[i + 1]), lo = hex_value(path[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            c = static_cast<char>(hi * 16 + lo);
            i += 2;
        }
        if (c == '\0' || c == '\\') return std::nullopt;
        out += c;
    }
    return out;
}

bool is_within(const fs::path& path, const fs::path& root) {
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty()) continue;  // a trailing separator of the root
        if (p == path.end() || *p != *r) return false;
    }
    return true;
}

std::optional<std::string> read_whole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream body;
    body << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(body).str();
}

// A strong tag of the file's size and modification time: a rebuilt file gets a new one.
std::string entity_tag(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    const auto time = fs::last_write_time(file, ec).time_since_epoch().count();
    std::ostringstream tag;
    tag << '"' << std::hex << size << '-' << time << '"';
    return tag.str();
}

bool matches_tag(std::string_view if_none_match, std::string_view tag) {
    if (if_none_match.find('*') != std::string_view::npos) return true;
    return !tag.empty() && if_none_match.find(tag) != std::string_view::npos;
}

}  // namespace

std::string_view mime_type(const fs::path& file) {
    static const std::array<std::pair<std::string_view, std::string_view>, 20> kTypes{{
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".css", "text/css; charset=utf-8"},
        {".json", "application/json"},
        {".webmanifest", "application/manifest+json"},
        {".txt", "text/plain; charset=utf-8"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".svg", "image/svg+xml"},
        {".ico", "image/x-icon"},
        {".ogg", "audio/ogg"},
        {".wav", "audio/wav"},
        {".mp4", "video/mp4"},
        {".ttf", "font/ttf"},
        {".otf", "font/otf"},
        {".ttc", "font/collection"},
        {".woff2", "font/woff2"},
        {".data", "application/octet-stream"},
    }};
    const std::string ext = file.extension().string();
    for (const auto& [e, type] : kTypes)
        if (ext == e) return type;
    return "application/octet-stream";
}

bool accepts_encoding(std::string_view header, std::string_view coding) {
    std::size_t start = 0;
    while (start <= header.size()) {
        std::size_t end = header.find(',', start);
        if (end == std::string_view::npos) end = header.size();
        std::string_view item = header.substr(start, end - start);
        start = end + 1;
        const std::size_t semi = item.find(';');
        std::string_view name = item.substr(0, semi);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        if (name != coding && name != "*") continue;
        if (semi == std::string_view::npos) return true;
        // "q=0", "q=0.0", "q=0.000" refuse the coding; any other weight takes it.
        std::string_view params = item.substr(semi + 1);
        const std::size_t q = params.find("q=");
        if (q == std::string_view::npos) return true;
        std::string_view weight = params.substr(q + 2);
        const bool zero = !weight.empty() && weight.front() == '0' &&
                          weight.find_first_not_of("0. ") == std::string_view::npos;
        return !zero;
    }
    return false;
}

StaticSite::StaticSite(const fs::path& root, StaticSiteOptions options) : options_(options) {
    std::error_code ec;
    root_ = fs::canonical(root, ec);
    if (ec || !fs::is_directory(root_, ec)) throw std::runtime_error("site folder " + root.string() + " not found");
}

std::optional<fs::path> StaticSite::inside(const fs::path& candidate) const {
    std::error_code ec;
    const fs::path real = fs::canonical(candidate, ec);
    if (ec || !is_within(real, root_) || !fs::is_regular_file(real, ec)) return std::nullopt;
    return real;
}

std::optional<fs::path> StaticSite::resolve(std::string_view request_path) const {
    if (request_path.empty() || request_path.front() != '/') return std::nullopt;
    const auto decoded = percent_decoded(request_path.substr(1));
    if (!decoded) return std::nullopt;
    fs::path relative;
    std::size_t start = 0;
    while (start <= decoded->size()) {
        std::size_t end = decoded->find('/', start);
        if (end == std::string::npos) end = decoded->size();
        const std::string segment = decoded->substr(start, end - start);
        start = end + 1;
        if (segment == "." || segment == "..") return std::nullopt;
        if (!segment.empty()) relative /= segment;
    }
    fs::path candidate = root_ / relative;
    std::error_code ec;
    if (relative.empty() || fs::is_directory(candidate, ec)) candidate /= "index.html";
    return inside(candidate);
}

std::optional<HttpServerReply> StaticSite::serve(const HttpServerRequest& request) const {
    if (request.method != "GET") return std::nullopt;
    const auto file = resolve(request.path);
    if (!file) return std::nullopt;

    HttpServerReply reply;
    reply.content_type = std::string(mime_type(*file));
    fs::path sent = *file;
    // A sibling is only sent for its own file's name, and only while it stays inside too.
    for (const auto& [coding, suffix] : {std::pair{"br", ".br"}, std::pair{"gzip", ".gz"}}) {
        if (!accepts_encoding(request.accept_encoding, coding)) continue;
        if (auto sibling = inside(fs::path(file->string() + suffix))) {
            sent = *sibling;
            reply.headers.emplace_back("Content-Encoding", coding);
            break;
        }
    }
    reply.headers.emplace_back("ETag", entity_tag(sent));
    if (matches_tag(request.if_none_match, reply.headers.back().second)) {
        reply.status = 304;
    } else {
        auto body = read_whole(sent);
        if (!body) return HttpServerReply{500, "text/plain", "cannot read the file\n"};
        reply.body = std::move(*body);
    }
    reply.headers.emplace_back("Vary", "Accept-Encoding");
    // The page checks for a newer copy on each load; the service worker keeps it for offline use.
    reply.headers.emplace_back("Cache-Control", "no-cache");
    reply.headers.emplace_back("X-Content-Type-Options", "nosniff");
    if (options_.cross_origin_isolated) {
        reply.headers.emplace_back("Cross-Origin-Opener-Policy", "same-origin");
        reply.headers.emplace_back("Cross-Origin-Embedder-Policy", "require-corp");
    }
    return reply;
}

}  // namespace quorin::devservice
