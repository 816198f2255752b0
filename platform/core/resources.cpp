// SPDX-License-Identifier: Apache-2.0
#include "platform/core/resources.h"

#include <algorithm>
#include <fstream>

#include "platform/core/log.h"

namespace quorin {

namespace fs = std::filesystem;

// Turns resource paths into pictures and files under the root folder and remembers each answer,
// including a failed one. The lookups check their cache first, then the disk, and report failures
// through missing, which keeps repeats out of the log. Pictures pass through make_sprite, which
// reads only the PNG header for the size and decodes no pixels. Cached answers are not checked
// against the disk again, so a file added later stays unseen.
std::pair<int, int> png_size(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return {0, 0};
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 8-byte signature and a 4-byte chunk length come first, which puts the chunk type at
    // offset 12, the width at 16 and the height at 20.
    if (!std::equal(sig, sig + 8, h) || std::string(reinterpret_cast<char*>(h + 12), 4) != "IHDR") return {0, 0};
    // Big-endian: the bytes 0, 0, 1, 44 give 256 + 44 = 300.
    auto be32 = [&](int o) { return int(h[o]) << 24 | int(h[o + 1]) << 16 | int(h[o + 2]) << 8 | int(h[o + 3]); };
    return {be32(16), be32(20)};
}

void Resources::missing(const std::string& what) {
    // The insertion succeeds only for a new text, so a repeated miss writes nothing.
    if (reported_.emplace(what, true).second) log_.write("missing resource: " + what);
}

SpriteRef Resources::make_sprite(const fs::path& file, std::string name) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->file = file;
    auto [w, h] = png_size(file);
    if (w == 0) {
        missing(s->name + " (unreadable picture " + file.filename().string() + ")");
        // An empty file marks the placeholder, while the name still tells which picture was asked
        // for.
        s->file.clear();
        w = h = 100;
    }
    s->width = w;
    s->height = h;
    return s;
}

const std::vector<SpriteRef>& Resources::load_sprites(std::string_view path) {
    if (auto it = lists_.find(path); it != lists_.end()) return it->second;
    std::vector<SpriteRef> out;
    fs::path dir = root_ / fs::u8path(std::string(path));
    std::error_code ec;
    if (fs::is_directory(dir, ec)) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(dir, ec))
            if (entry.path().extension() == ".png") files.push_back(entry.path());
        // Directory iteration has no defined order; sorting makes list indices repeatable.
        std::sort(files.begin(), files.end(),
                  [](const fs::path& a, const fs::path& b) { return a.filename().u8string() < b.filename().u8string(); });
        for (const auto& f : files) out.push_back(make_sprite(f, std::string(path) + "/" + f.stem().string()));
    } else {
        missing("picture list " + std::string(path));
    }
    // A missing folder is stored as an empty list too. Map nodes do not move, so the returned
    // reference survives later insertions.
    return lists_.emplace(std::string(path), std::move(out)).first->second;
}

SpriteRef Resources::sprite(std::string_view path) {
    if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
    fs::path file = root_ / fs::u8path(std::string(path) + ".png");
    SpriteRef s;
    std::error_code ec;
    if (fs::exists(file, ec)) {
        s = make_sprite(file, std::string(path));
    } else {
        missing("picture " + std::string(path));
        auto p = std::make_shared<Sprite>();
        p->name = std::string(path);
        p->width = p->height = 100;
        s = p;
    }
    return sprites_.emplace(std::string(path), s).first->second;
}

void Resources::set_slice_border(std::string_view path, int border) {
    SpriteRef s = sprite(path);
    if (s->slice_border == border) return;
    // Sprites are shared as const, so the frame goes on a copy and holders of the earlier one keep
    // their border.
    auto framed = std::make_shared<Sprite>(*s);
    framed->slice_border = border;
    sprites_.find(path)->second = std::move(framed);
}

fs::path Resources::file(std::string_view path, const std::vector<std::string>& extensions) {
    std::string key(path);
    // The extensions belong to the key because their order decides which file wins: "a" with .ogg
    // and .wav becomes "a|.ogg|.wav".
    for (const auto& ext : extensions) key += "|" + ext;
    if (auto it = files_.find(key); it != files_.end()) return it->second;
    fs::path found;
    std::error_code ec;
    for (const auto& ext : extensions) {
        fs::path f = root_ / fs::u8path(std::string(path) + ext);
        if (fs::exists(f, ec)) {
            found = f;
            break;
        }
    }
    if (found.empty()) missing("file " + std::string(path));
    files_.emplace(std::move(key), found);
    return found;
}

void Resources::register_sprites(std::string path, std::vector<SpriteRef> sprites) {
    lists_[std::move(path)] = std::move(sprites);
}

}  // namespace quorin
