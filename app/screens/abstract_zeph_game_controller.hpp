#pragma once
// Base of the 3D game screen: the weighted loading progress of every screen, no canvas work.
#include <string>
#include <vector>

#include "app/screens/abstract_load_progress_controller.hpp"

namespace kvo::zeph {

class AbstractZEPHGameController : public AbstractLoadProgressController {
public:
    ~AbstractZEPHGameController() override;

    void InitAfterTemplateLoadComplete() override {}

protected:
    AbstractZEPHGameController(std::string contentGroupID, std::string contentTemplateID,
                               std::vector<std::string> contentRequiredLibraries);
};

}  // namespace kvo::zeph
