// SPDX-License-Identifier: Apache-2.0
#include "platform/testing/inspect.h"

#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/chosen_mark.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/line.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace quorin {

using nlohmann::json;

namespace {
// Turns live scene objects into JSON: inspect describes one object in detail, and tree gives the
// names and active flags of a whole hierarchy. The j overloads write vectors and colours as plain
// arrays in x, y, z or r, g, b, a order, and inspect uses them for its layout and component
// values. inspect writes the same base keys for every object, then adds a key for each component
// it recognises, so a missing key such as "slider" means the object has no such component.
json j(Vec2 v) { return json::array({v.x, v.y}); }
json j(Vec3 v) { return json::array({v.x, v.y, v.z}); }
json j(Color c) { return json::array({c.r, c.g, c.b, c.a}); }
}  // namespace

json inspect(const SceneObject& o) {
    const Transform& t = o.transform();
    json out = {{"ok", true},
                {"name", o.name()},
                {"active", o.active_self()},
                {"active_in_hierarchy", o.active_in_hierarchy()},
                {"tag", o.tag()}};
    // Lists type names in the order the object holds its components, including types that get no
    // section of their own below.
    json comps = json::array();
    for (Component* c : o.components()) comps.push_back(std::string(c->type_name()));
    out["components"] = comps;
    // A root object has no parent and reports null, so the key is present either way.
    out["parent"] = o.parent() ? json(o.parent()->name()) : json(nullptr);
    // Direct children only, by name; tree is the one that goes deeper.
    json kids = json::array();
    for (SceneObject* c : o.children()) kids.push_back(c->name());
    out["children"] = kids;
    out["position"] = j(t.position());
    out["local_scale"] = j(t.local_scale());
    out["anchored_position"] = j(t.anchored_position());
    out["size"] = j(t.size());
    out["anchor_min"] = j(t.anchor_min());
    out["anchor_max"] = j(t.anchor_max());
    out["pivot"] = j(t.pivot());
    out["offset_min"] = j(t.offset_min());
    out["offset_max"] = j(t.offset_max());
    // Each section looks up its own component and skips itself on null, so the sections are
    // independent: an object with an Image and a Button gets both keys.
    if (auto* x = o.get<Text>())
        out["text"] = {{"text", x->text()},          {"font", x->font.name},
                       {"color", j(x->color)},       {"alignment", to_string(x->alignment)},
                       {"best_fit", x->best_fit},    {"min_size", x->min_size},
                       {"max_size", x->max_size},    {"style", to_string(x->style)}};
    // An image may have no sprite; it then reports null, as the name can't be read through an
    // empty reference. The audio clip below is handled the same way.
    if (auto* x = o.get<Image>())
        out["image"] = {{"sprite", x->sprite ? json(x->sprite->name) : json(nullptr)},
                        {"color", j(x->color())},
                        {"native_size", j(x->native_size())}};
    if (auto* x = o.get<Button>()) out["button"] = {{"interactable", x->interactable}};
    if (auto* x = o.get<ChosenMark>()) out["chosen"] = x->chosen();
    if (auto* x = o.get<InputField>())
        out["input"] = {{"text", x->text()}, {"interactable", x->interactable}, {"enabled", x->enabled()}};
    if (auto* x = o.get<EventTrigger>()) out["event_trigger"] = {{"enabled", x->enabled()}};
    if (auto* x = o.get<Line>()) {
        // Points keep their stored order, each as its own array: (0,0,0) and (5,0,0) become
        // [[0,0,0],[5,0,0]].
        json pts = json::array();
        for (const Vec3& p : x->points) pts.push_back(j(p));
        out["line"] = {{"sorting_order", x->sorting_order},
                       {"points", pts},
                       {"start_color", j(x->start_color)},
                       {"end_color", j(x->end_color)}};
    }
    if (auto* x = o.get<AudioSource>())
        out["audio"] = {{"clip", x->clip ? json(x->clip->name) : json(nullptr)}, {"playing", x->is_playing()}};
    if (auto* x = o.get<Slider>()) out["slider"] = {{"value", x->value()}};
    if (auto* x = o.get<ScrollView>())
        out["scroll"] = {{"horizontal", x->horizontal_normalized_position()},
                         {"vertical", x->vertical_normalized_position()}};
    return out;
}

// Calls itself on each object's children and ends at an empty list, so a leaf carries an empty
// "children" array. Inactive objects are listed too, with their own flag and not the one inherited
// from their parents.
json tree(const std::vector<SceneObject*>& level) {
    json out = json::array();
    for (SceneObject* o : level)
        out.push_back({{"name", o->name()}, {"active", o->active_self()}, {"children", tree(o->children())}});
    return out;
}

}  // namespace quorin
