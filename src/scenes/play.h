// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The play scene: one frame of a play, and the reset before a new play.
#pragma once

void PlayScene();
void NewPlayReset();
// Hints to the kit that the first play frame's pictures are drawn soon.
void PrefetchPlayStart();
