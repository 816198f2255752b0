// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorin {

class Log;

// A picture from the asset folder. `file` is empty for the placeholder of a missing picture.
struct Sprite {
    std::string name;   // resource path, e.g. "Images/A-Z pic/00_apple"
    std::filesystem::path file;
    int width = 0;      // native size in pixels
    int height = 0;
    // A framed picture stretched to any size keeps this many pixels at each edge at their own
    // size and stretches the edges and the middle (nine parts); 0 stretches it whole.
    int slice_border = 0;
};
using SpriteRef = std::shared_ptr<const Sprite>;

// Loads pictures and files by resource path from the asset folder, with caching. Missing
// resources are logged once by name; callers get a placeholder or nothing, never a crash.
class Resources {
public:
    Resources(std::filesystem::path root, Log& log) : root_(std::move(root)), log_(log) {}

    const std::filesystem::path& root() const { return root_; }

    // Every picture stored under the path, in the byte order of their file names.
    const std::vector<SpriteRef>& load_sprites(std::string_view path);
    // One picture ("Images/Win" is Images/Win.png); a 100x100 placeholder when missing.
    SpriteRef sprite(std::string_view path);
    // Marks the picture as framed (see Sprite::slice_border); pictures fetched from then on carry it.
    void set_slice_border(std::string_view path, int border);
    // The file of a resource with one of the given extensions, or an empty path.
    std::filesystem::path file(std::string_view path, const std::vector<std::string>& extensions);

    // A value derived from a resource, made once per key and kept with the other caches (the
    // audio layer keeps clip headers here, so a scene reload reads no file twice).
    template <class T, class Make>
    std::shared_ptr<const T> memo(const std::string& key, Make make) {
        auto it = memo_.find(key);
        if (it != memo_.end()) return std::static_pointer_cast<const T>(it->second);
        std::shared_ptr<const T> v = make();
        memo_.emplace(key, v);
        return v;
    }

    // For tests and tools: a list held in memory instead of a folder.
    void register_sprites(std::string path, std::vector<SpriteRef> sprites);

private:
    SpriteRef make_sprite(const std::filesystem::path& file, std::string name);
    void missing(const std::string& what);

    std::filesystem::path root_;
    Log& log_;
    std::map<std::string, std::vector<SpriteRef>, std::less<>> lists_;
    std::map<std::string, SpriteRef, std::less<>> sprites_;
    std::map<std::string, bool, std::less<>> reported_;
    std::map<std::string, std::filesystem::path, std::less<>> files_;
    std::map<std::string, std::shared_ptr<const void>, std::less<>> memo_;
};

// Width and height of a PNG file from its header; {0, 0} when it is not a readable PNG.
std::pair<int, int> png_size(const std::filesystem::path& file);

}  // namespace quorin
