// SPDX-License-Identifier: Apache-2.0
#pragma once
// The files of a built site (the browser build of the app) served beside the account API, from
// one origin. Only regular files whose real path lies inside the site's folder are served: `..`
// segments are refused, and symbolic links are followed only while they stay inside.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "devservice/http_server.h"

namespace quorin::devservice {

struct StaticSiteOptions {
    // Sends the headers that make the page cross-origin isolated, which a build with threads
    // needs (SharedArrayBuffer exists only then).
    bool cross_origin_isolated = false;
};

class StaticSite {
public:
    // Throws std::runtime_error when root is not a folder.
    explicit StaticSite(const std::filesystem::path& root, StaticSiteOptions options = {});

    // The reply for a GET of a file of the site; nothing when the request is not a GET or names
    // no file of the site, so that the caller can answer it otherwise (the API, or a 404).
    // accept_encoding is the request's Accept-Encoding: a `.br` or `.gz` sibling of the file is
    // sent in its place when the client takes that encoding. Every file carries an ETag of its
    // size and time; a request whose If-None-Match holds it gets 304 without the body.
    std::optional<HttpServerReply> serve(const HttpServerRequest& request) const;

    // The real path of the file a request path names inside the site, or nothing.
    std::optional<std::filesystem::path> resolve(std::string_view request_path) const;

private:
    std::optional<std::filesystem::path> inside(const std::filesystem::path& candidate) const;

    std::filesystem::path root_;  // canonical
    StaticSiteOptions options_;
};

// The Content-Type for a file name, by its extension; application/octet-stream when unknown.
std::string_view mime_type(const std::filesystem::path& file);

// Whether an Accept-Encoding header value accepts the coding ("br", "gzip"), q=0 meaning no.
bool accepts_encoding(std::string_view accept_encoding, std::string_view coding);

}  // namespace quorin::devservice
