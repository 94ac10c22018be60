#pragma once
// The Pushover message template editor.
#include "courierbay/TemplateEditor.h"

using TfrmPushoverTemplateEditor = TTemplateEditorOf<kPushoverTemplateEditor>;
