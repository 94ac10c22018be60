#pragma once
// The Email message template editor.
#include "courierbay/TemplateEditorDialog.h"

using EmailTemplateEditorDialog = TemplateEditorOf<kEmailTemplateEditor>;
