// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An event property: the handler that the layout binds to a control's event. Firing it
// goes through the one delivery point, so an error in the handler is reported there.

#include "toolkit/delivery.h"

#include <functional>
#include <utility>

namespace toolkit {

template <class... Args> class Event {
public:
  using Handler = std::function<void(Args...)>;

  Event &operator=(Handler handler) {
    handler_ = std::move(handler);
    return *this;
  }
  explicit operator bool() const { return static_cast<bool>(handler_); }

  void Fire(Args... args) const {
    if (handler_)
      Deliver([&] { handler_(args...); });
  }

private:
  Handler handler_;
};

} // namespace toolkit
