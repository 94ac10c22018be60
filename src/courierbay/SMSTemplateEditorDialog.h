#pragma once
// The SMS message template editor.
#include "courierbay/TemplateEditorDialog.h"

using SMSTemplateEditorDialog = TemplateEditorOf<kSMSTemplateEditor>;
