#include "screens/story.h"

// Stubs: filled in with the story.
void InitStoryState() {}
void StoryScene() {}
