#include "gui/PrintLink.h"

#include <QString>

#include "gui/MessageBoxes.h"
#include "gui/PrintingModuleLoader.h"

namespace velmora {

PrintLink::PrintLink(QWidget& owner, PrintDialog& dialog, MessageBoxes& boxes)
    : owner_(owner), dialog_(dialog), boxes_(boxes) {}

PrintLink::~PrintLink() = default;

void PrintLink::Print(std::u16string_view text) {
    if (!jobs_) {
        QString error;
        PrintingModule* module = LoadPrintingModule(error);
        if (!module) {
            boxes_.Error(owner_, QStringLiteral("印刷機能を読み込めないため、印刷できませんでした: ") + error);
            return;
        }
        jobs_ = module->CreateJobs();
    }
    if (const std::optional<std::string> failure = jobs_->Print(text, dialog_, owner_)) {
        boxes_.Error(owner_, QString::fromStdString(*failure));
    }
}

}  // namespace velmora
