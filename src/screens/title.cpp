#include "screens/title.h"

// Stubs: filled in with the title screen.
void InitTitleState() {}
void TitleMenuStep(TitleMenu&) {}
void TitleScene() {}
void PlayStartScene() {}
