/*
 * Turns the chain into sibling z-order, walking from each window out to the form and placing its
 * containers from the outermost inwards.
 */
#include "platform/vcl/win32/tab_chain.h"

#include <map>
#include <set>

namespace vcl::win32 {

void OrderForTabbing(HWND form, const std::vector<HWND>& chain) {
    std::map<HWND, HWND> lastPlacedUnder;
    std::set<HWND> placed;
    for (HWND window : chain) {
        std::vector<HWND> outwards;
        for (HWND step = window; step && step != form; step = GetParent(step)) {
            outwards.push_back(step);
        }
        for (auto inwards = outwards.rbegin(); inwards != outwards.rend(); ++inwards) {
            // Take a chain a, b, c with b and c in panel p: a goes on top, p after a, b on top
            // within p. For c, p is skipped as placed, and c follows b.
            if (!placed.insert(*inwards).second) continue;
            HWND parent = GetParent(*inwards);
            const auto last = lastPlacedUnder.find(parent);
            HWND after = last == lastPlacedUnder.end() ? HWND_TOP : last->second;
            SetWindowPos(*inwards, after, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
            lastPlacedUnder[parent] = *inwards;
        }
    }
}

}  // namespace vcl::win32
