// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A kit backend in front of another one that hands every call on to it
// unchanged. A layer in front of a backend (the kit-call trace) extends it and
// overrides only the calls it looks at.
#pragma once

#include "kit/backend.h"

class ForwardingKit : public KitBackend {
public:
    explicit ForwardingKit(KitBackend& behind) : behind(behind) {}

#define KIT_OPERATION(returns, name, parameters, arguments, trace, form) \
    returns name parameters override { return behind.name arguments; }
#include "kit/operations.h"
#undef KIT_OPERATION

protected:
    KitBackend& behind;
};
