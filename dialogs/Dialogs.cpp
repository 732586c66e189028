#include "dialogs/Dialogs.h"

#include "dialogs/FormIn2Model.h"
#include "dialogs/frmOptionsModel.h"

namespace tolvane {

const QList<DialogField>& dialogFields(DialogId id) {
    static const QList<DialogField> none;
    switch (id) {
    case DialogId::FormIn2:
        return FormIn2Model::fieldList();
    case DialogId::frmOptions:
        return frmOptionsModel::fieldList();
    case DialogId::None:
        break;
    }
    return none;
}

} // namespace tolvane
