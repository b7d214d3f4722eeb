#ifndef ORV_PROMPTS_DIALOGRESOURCES_H
#define ORV_PROMPTS_DIALOGRESOURCES_H

// Registers the dialogs' images (":/Images/...") once; the dialogs call it
// before their forms load an icon, since a static library's resources are
// not registered by themselves.
void initDialogResources();

#endif
