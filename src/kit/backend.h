// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The interface every kit backend implements: one call for each operation of
// kit/operations.h, none with a body of its own. The free functions of kit.h
// forward here. A backend that answers most calls with nothing extends the
// null kit (null/null_kit.h); a layer in front of another backend extends
// ForwardingKit (forwarding_kit.h).
#pragma once

#include <string>

#include "kit/kit.h"

class KitBackend {
public:
    virtual ~KitBackend() = default;

#define KIT_OPERATION(returns, name, parameters, arguments, trace, form) virtual returns name parameters = 0;
#include "kit/operations.h"
#undef KIT_OPERATION
};

// Installs the backend the free functions of kit.h use; returns the previous one.
KitBackend* SetKitBackend(KitBackend* backend);
