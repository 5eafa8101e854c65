#pragma once
// A real HTTP (or HTTPS) server on 127.0.0.1 for the web tests, on its own thread. Handlers
// are registered on `server` before Start; Stop and a later Start reuse the same port.
#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

class TestHttpServer {
 public:
  // Plain HTTP.
  TestHttpServer();
  // HTTPS with the given certificate and key files (PEM).
  TestHttpServer(const std::string& certFile, const std::string& keyFile);
  ~TestHttpServer();

  httplib::Server& server() { return *server_; }
  // Binds (the first time to any free port, later to the same one) and waits until it serves.
  void Start();
  void Stop();
  int port() const { return port_; }
  std::string Url(const std::string& path = "") const;

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  bool secure_ = false;
};

// A peer on 127.0.0.1, on its own thread, that answers every connection with a line of text
// and no HTTP at all.
class NotHttpServer {
 public:
  NotHttpServer();
  ~NotHttpServer();
  NotHttpServer(const NotHttpServer&) = delete;
  NotHttpServer& operator=(const NotHttpServer&) = delete;
  std::string Url(const std::string& path = "") const;

 private:
  void Serve();

  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
};

// A port on 127.0.0.1 that nothing listens on (bound once, then released).
int UnusedLoopbackPort();

struct CertificateFiles {
  std::string cert, key;
};
// A new self-signed certificate for 127.0.0.1 and its key, written into `folder`.
CertificateFiles WriteSelfSignedCertificate(const std::string& folder);
