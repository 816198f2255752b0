// SPDX-License-Identifier: Apache-2.0
#pragma once
// A URL-encoded form body (application/x-www-form-urlencoded).
#include <string>
#include <utility>
#include <vector>

namespace quorin {

// Fields keep the order in which they were added; names and values are percent-encoded
// (everything but A-Z a-z 0-9 - . _ ~), so '&', '=', '+', spaces, quotes and any UTF-8 text
// reach the server exactly as given.
class Form {
public:
    Form& add(std::string name, std::string value);

    const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }

    // "name1=value1&name2=value2..." ready to post.
    std::string encoded() const;

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

// Percent-encodes one name or value as Form does.
std::string url_encode(const std::string& text);

}  // namespace quorin
