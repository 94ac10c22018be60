#pragma once
// The Pushover message template editor.
#include "courierbay/TemplateEditorDialog.h"

using PushoverTemplateEditorDialog = TemplateEditorOf<kPushoverTemplateEditor>;
