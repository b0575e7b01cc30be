// ShareServiceDelegate: what the social-sharing service tells the owner of a share sheet when
// the user has finished with it.
#pragma once

namespace plat::share {

// 200 is a share that went out.
struct Response {
  int responseCode = 0;
};

class ServiceDelegate {
 public:
  virtual ~ServiceDelegate() = default;
  virtual void onShareFinished(const Response& /*response*/) {}
};

}  // namespace plat::share
