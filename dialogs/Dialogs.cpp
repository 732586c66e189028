/*
 * Maps each dialog id to its field list, the parameter-table home of its values, its object name
 * and a new model, each by a switch over DialogId. The field lists come from the models' static
 * fieldList() functions, so no model or State is needed to read them.
 */
#include "dialogs/Dialogs.h"

#include "dialogs/FormIn1Model.h"
#include "dialogs/FormIn2Model.h"
#include "dialogs/FormIn3Model.h"
#include "dialogs/frmOptionsModel.h"

namespace tolvane {

const QList<DialogField>& dialogFields(DialogId id) {
    // An empty list with static lifetime, so that None can still be answered by reference.
    static const QList<DialogField> none;
    switch (id) {
    case DialogId::FormIn2:
        return FormIn2Model::fieldList();
    case DialogId::FormIn1:
        return FormIn1Model::fieldList();
    case DialogId::FormIn3:
        return FormIn3Model::fieldList();
    case DialogId::frmOptions:
        return frmOptionsModel::fieldList();
    case DialogId::None:
        break;
    }
    return none;
}

// Only FormIn1 and FormIn3 have homes of their own; FormIn2, frmOptions and None all map to
// FormIn2.
ParamHome paramHomeOf(DialogId id) {
    switch (id) {
    case DialogId::FormIn1:
        return ParamHome::FormIn1;
    case DialogId::FormIn3:
        return ParamHome::FormIn3;
    default:
        return ParamHome::FormIn2;
    }
}

QString dialogName(DialogId id) {
    switch (id) {
    case DialogId::FormIn2:
        return QStringLiteral("FormIn2");
    case DialogId::FormIn1:
        return QStringLiteral("FormIn1");
    case DialogId::FormIn3:
        return QStringLiteral("FormIn3");
    case DialogId::frmOptions:
        return QStringLiteral("frmOptions");
    case DialogId::None:
        break;
    }
    return {};
}

std::unique_ptr<DialogModel> makeDialogModel(DialogId id, State& st) {
    switch (id) {
    case DialogId::FormIn2:
        return std::make_unique<FormIn2Model>(st);
    case DialogId::FormIn1:
        return std::make_unique<FormIn1Model>(st);
    case DialogId::FormIn3:
        return std::make_unique<FormIn3Model>(st);
    // frmOptions has fields but no model here, so like None it gives null.
    case DialogId::frmOptions:
    case DialogId::None:
        break;
    }
    return nullptr;
}

} // namespace tolvane
