#ifndef LXGUI_SUPPORT_GUI_HANDLE_H
#define LXGUI_SUPPORT_GUI_HANDLE_H

/* The handle of a running panel in the generated C interface: the panel's
   GUIChannel for C++ code, an opaque pointer of the same size for C code. */
#ifdef __cplusplus
class GUIChannel;
typedef GUIChannel *gui_handle;
#else
typedef void *gui_handle;
#endif

#endif
