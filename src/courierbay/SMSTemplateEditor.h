#pragma once
// The SMS message template editor.
#include "courierbay/TemplateEditor.h"

using TfrmSMSTemplateEditor = TTemplateEditorOf<kSMSTemplateEditor>;
