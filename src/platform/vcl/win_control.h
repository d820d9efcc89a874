#pragma once

#include "platform/vcl/control.h"

#include <memory>
#include <vector>

namespace vcl {
class WinControlPeer;
}

// A control that can hold the focus and contain other controls. Its children
// are destroyed with it, the last created first. TabOrder is the position in
// the parent's tab list (a new control goes to its end); Tab visits the tab
// stops of a window in that order, container by container.
class TWinControl : public TControl {
public:
    explicit TWinControl(TWinControl* parent);
    ~TWinControl() override;

    int TabOrder() const;
    void SetTabOrder(int position);
    bool TabStop() const noexcept { return tabStop_; }
    void SetTabStop(bool tabStop);

    const std::vector<TControl*>& Controls() const noexcept { return controls_; }
    // The controls in tab order.
    const std::vector<TWinControl*>& TabList() const noexcept { return tabList_; }
    // The tab stops in and below this control, in the order Tab visits them.
    std::vector<TWinControl*> TabChain() const;

    vcl::WinControlPeer& WinPeer() const noexcept;

protected:
    void FontChanged() override;
    // The tab list of this control or of one below it changed.
    virtual void TabOrderChanged();

private:
    friend class TControl;
    void Adopt(TControl* child);
    void Release(TControl* child);
    void AppendTabChain(std::vector<TWinControl*>& chain) const;

    std::vector<TControl*> controls_;
    std::vector<TWinControl*> tabList_;
    bool tabStop_ = false;
};
