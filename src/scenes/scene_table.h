// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The scenes by number: the handler of each draws its frame and may switch
// to another scene for the next pass.
#pragma once

// Runs the handler of the scene with that number; a number that names no
// scene (4, or one out of range) does nothing.
void RunScene(int scene);
