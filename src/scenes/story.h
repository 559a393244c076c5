// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The illustrated story, turned page by page with Z.
#pragma once

// Start-up values of the story layers and page counter.
void InitStoryState();
void StoryScene();
// Hints to the kit that the story's first page is drawn soon.
void PrefetchStoryStart();
