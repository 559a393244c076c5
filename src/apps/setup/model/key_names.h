// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The keys as the player knows them: a DirectInput code (the numbers of
// key_config.ini) by the name the kit gives the key behind it.
#pragma once

#include <string>

// The kit's name of the key behind code ("Z", "Left", "Space"); "none" for 0,
// "code N" for a code the kit cannot name.
std::string KeyName(int code);
