#pragma once
// What a person sees while a desktop advert plays, supplied by the game's UI. Without one
// an advert plays unseen and runs to its end.
#include <functional>
#include <memory>
#include <string>

class AdvertPresenter {
 public:
  enum class Ending { Finished, Skipped, Closed };
  struct Showing {
    std::string headline;
    std::string caption;
    float seconds = 3;
    // Skip and close controls; without them the advert always runs to its end.
    bool controls = false;
  };

  virtual ~AdvertPresenter() = default;
  // `end` is for the controls: the advert stops at once with that ending.
  virtual void Show(int id, const Showing& showing, std::function<void(Ending)> end) = 0;
  virtual void Close(int id) = 0;

  static void Install(std::shared_ptr<AdvertPresenter> presenter);
  static std::shared_ptr<AdvertPresenter> Get();
};
