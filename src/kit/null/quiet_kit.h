// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A kit backend that does nothing: every call is taken and answered with 0
// (false, nothing). The null kit builds on it, overriding what it really does.
#pragma once

#include "kit/backend.h"

class QuietKit : public KitBackend {
public:
#define KIT_OPERATION(returns, name, parameters, arguments, trace, form) \
    returns name parameters override {                                 \
        Unused arguments;                                              \
        return returns();                                              \
    }
#include "kit/operations.h"
#undef KIT_OPERATION

private:
    template <class... Arguments>
    static void Unused(const Arguments&...) {}
};
