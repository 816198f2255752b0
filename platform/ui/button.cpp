// SPDX-License-Identifier: Apache-2.0
#include "platform/ui/button.h"

#include "platform/core/engine.h"

namespace quorin {

// click asks can_click first, so a refused click neither changes the selection nor runs a handler.
bool Button::can_click() const { return interactable && active_and_enabled(); }

bool Button::click() {
    if (!can_click()) return false;
    // Selected before the dispatch, so handlers already find this object selected.
    engine().set_selected(&object());
    on_click.dispatch(engine());
    return true;
}

}  // namespace quorin
