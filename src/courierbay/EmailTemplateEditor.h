#pragma once
// The Email message template editor.
#include "courierbay/TemplateEditor.h"

using TfrmEmailTemplateEditor = TTemplateEditorOf<kEmailTemplateEditor>;
