// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The blinking "PRESS Z KEY" that closes every frame of the endings.
#pragma once

// Blending off, the prompt in the first half of each 120-frame period
// (a frame count of -1 counts as the first half), then one frame more.
void DrawEndingPrompt();
