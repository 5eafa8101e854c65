#include "tests/support/TestHttpServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

// One request per connection: an idle kept-alive connection would hold one of the server's
// threads for seconds and hold back the next requests.
TestHttpServer::TestHttpServer() : server_(std::make_unique<httplib::Server>()) {
  server_->set_keep_alive_max_count(1);
}

TestHttpServer::TestHttpServer(const std::string& certFile, const std::string& keyFile)
    : server_(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())), secure_(true) {
  server_->set_keep_alive_max_count(1);
}

TestHttpServer::~TestHttpServer() { Stop(); }

// The ASSERT macros return from this function only, so after a failure the calling test runs on
// unless it checks for one.
void TestHttpServer::Start() {
  ASSERT_FALSE(thread_.joinable());
  // The port chosen on the first start stays in port_, so a Start after a Stop binds the same one
  // and URLs already handed out still lead here.
  if (port_ == 0) {
    port_ = server_->bind_to_any_port("127.0.0.1");
  } else {
    // A port just released may take a moment before it binds again.
    bool bound = false;
    // 200 tries, 25 ms apart, give the port about 5 seconds.
    for (int attempt = 0; attempt < 200 && !bound; ++attempt) {
      bound = server_->bind_to_port("127.0.0.1", port_);
      if (!bound) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ASSERT_TRUE(bound) << "port " << port_ << " did not bind again";
  }
  ASSERT_GT(port_, 0);
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // Waits until the listening loop runs, so that a Stop straight after Start has a running server
  // to end before it joins the thread.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!server_->is_running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(server_->is_running());
}

void TestHttpServer::Stop() {
  // Nothing to join before a Start or after an earlier Stop, so the destructor may follow an
  // explicit Stop.
  if (!thread_.joinable()) return;
  server_->stop();
  thread_.join();
}

std::string TestHttpServer::Url(const std::string& path) const {
  return std::string(secure_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

NotHttpServer::NotHttpServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  // The port was left at 0, so bind lets the system pick one and getsockname writes it back into
  // address.
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(listener_, 4) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    ADD_FAILURE() << "cannot listen on 127.0.0.1";
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

NotHttpServer::~NotHttpServer() {
  ::shutdown(listener_, SHUT_RDWR);  // wakes the accept
  // Joined before the close, so Serve never calls accept on a descriptor number that has been
  // given up.
  thread_.join();
  ::close(listener_);
}

std::string NotHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void NotHttpServer::Serve() {
  for (int peer; (peer = ::accept(listener_, nullptr, nullptr)) >= 0;) {
    // Reads what the client sent before answering: closing a socket with unread input can reset
    // the connection and lose the reply.
    char request[4096];
    (void)::recv(peer, request, sizeof request, 0);
    const std::string line = "hello, this is no web server\n";
    (void)::send(peer, line.data(), line.size(), MSG_NOSIGNAL);
    ::close(peer);
  }
}

int UnusedLoopbackPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  // A port the system handed out and no one listens on; without one the caller's check means nothing.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) ADD_FAILURE() << "no loopback port to bind";
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

CertificateFiles WriteSelfSignedCertificate(const std::string& folder) {
  CertificateFiles files{folder + "/server.crt", folder + "/server.key"};
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  // Versions count from zero, so 2 means X.509 v3, the one that allows extensions.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  // Valid from an hour ago until a day ahead.
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(cert, name);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  // Clients that connect by address look for it among the alternative names, so it must match the
  // host in Url.
  if (X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1")) {
    X509_add_ext(cert, san, -1);
    X509_EXTENSION_free(san);
  }
  // Signed last, because the signature covers the fields and extension set above.
  X509_sign(cert, key, EVP_sha256());
  if (FILE* f = std::fopen(files.cert.c_str(), "w")) {
    PEM_write_X509(f, cert);
    std::fclose(f);
  }
  if (FILE* f = std::fopen(files.key.c_str(), "w")) {
    PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
  }
  X509_free(cert);
  EVP_PKEY_free(key);
  return files;
}
