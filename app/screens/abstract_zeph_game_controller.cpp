/*
 * Hands the group id, template id and required libraries on to the load progress base, whose
 * constructor creates the progress source; this class adds no state or steps of its own.
 */
#include "app/screens/abstract_zeph_game_controller.hpp"

namespace kvo::zeph {

AbstractZEPHGameController::AbstractZEPHGameController(std::string contentGroupID,
                                                       std::string contentTemplateID,
                                                       std::vector<std::string> contentRequiredLibraries)
    : AbstractLoadProgressController(std::move(contentGroupID), std::move(contentTemplateID),
                                     std::move(contentRequiredLibraries)) {}

AbstractZEPHGameController::~AbstractZEPHGameController() = default;

}  // namespace kvo::zeph
