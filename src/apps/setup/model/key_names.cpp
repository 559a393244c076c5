// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/setup/model/key_names.h"

#include "kit/kit.h"

// Asks the kit only about nonzero codes, and spells out the number when the kit's name is empty.
std::string KeyName(int code) {
    if (code == 0) return "none";
    std::string name = GetKeyName(code);
    if (!name.empty()) return name;
    return "code " + std::to_string(code);
}
