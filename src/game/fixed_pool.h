// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's fixed pools (the board's objects, the effects): arrays of
// records with an `active` flag, made once and never grown. Spawning takes
// the first inactive entry, scanning from index 0; when every entry is
// active the spawn is dropped silently (nothing is reported, the caller goes
// on). Every spawn asks here, so the rule stands in this one place.
#pragma once

// The first inactive entry of pool, for the caller to fill and make active;
// nullptr when the pool is full and the spawn is dropped.
template <typename Entry, int N>
Entry* TakeFirstFree(Entry (&pool)[N]) {
    for (Entry& entry : pool)
        if (!entry.active) return &entry;
    return nullptr;
}
