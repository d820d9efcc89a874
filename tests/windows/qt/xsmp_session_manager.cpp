// A session manager for one client, speaking the X session management protocol
// (XSMP) as desktop sessions do: it prints the address for SESSION_MANAGER on
// its first line, accepts the client that connects there, and when it gets
// SIGUSR1 asks that client to save itself because the session ends (a
// SaveYourself with shutdown set, the first step of a logout). It never sends
// the final Die, so what the client does is its answer to the request alone.
//
// Exit code 0 once the client has answered with SaveYourselfDone and then
// gone; 1 if that did not happen within the timeout; 2 on a setup failure.
//
// usage: xsmp_session_manager TIMEOUT_MS

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <poll.h>

// libICE's own switch for a transport; without it the manager would listen on
// TCP as well, which a local session never needs (session managers turn it off
// the same way).
extern "C" int _IceTransNoListen(const char* protocol);

namespace {

volatile std::sig_atomic_t endOfSessionAsked = 0;

struct Client {
    SmsConn connection = nullptr;
    bool registered = false;
    bool saveRequested = false;
    bool saveDone = false;
    bool gone = false;
};

Bool AcceptLocalClients(char*) {
    return True;  // the manager listens on its local socket only
}

Status RegisterClient(SmsConn connection, SmPointer data, char* previousId) {
    auto* client = static_cast<Client*>(data);
    std::free(previousId);
    char* id = SmsGenerateClientID(connection);
    SmsRegisterClientReply(connection, id);  // keeps a copy
    std::free(id);
    client->registered = true;
    std::fprintf(stderr, "xsmp_session_manager: client registered\n");
    return 1;
}

void SaveYourselfDone(SmsConn, SmPointer data, Bool success) {
    static_cast<Client*>(data)->saveDone = true;
    std::fprintf(stderr, "xsmp_session_manager: SaveYourselfDone (%s)\n",
                 success ? "success" : "failure");
}

void CloseConnection(SmsConn connection, SmPointer data, int count, char** reasons) {
    SmFreeReasons(count, reasons);
    IceConn ice = SmsGetIceConnection(connection);
    SmsCleanUp(connection);
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
    static_cast<Client*>(data)->gone = true;
}

void SetProperties(SmsConn, SmPointer, int count, SmProp** properties) {
    for (int i = 0; i < count; ++i) SmFreeProperty(properties[i]);
    std::free(properties);
}

void DeleteProperties(SmsConn, SmPointer, int count, char** names) {
    for (int i = 0; i < count; ++i) std::free(names[i]);
    std::free(names);
}

void GetProperties(SmsConn connection, SmPointer) {
    SmsReturnProperties(connection, 0, nullptr);
}

void InteractRequest(SmsConn connection, SmPointer, int) {
    SmsInteract(connection);
}

Status NewClient(SmsConn connection, SmPointer data, unsigned long* mask, SmsCallbacks* callbacks,
                 char**) {
    static_cast<Client*>(data)->connection = connection;
    std::memset(callbacks, 0, sizeof *callbacks);
    callbacks->register_client = {RegisterClient, data};
    callbacks->interact_request = {InteractRequest, data};
    callbacks->interact_done = {[](SmsConn, SmPointer, Bool) {}, data};
    callbacks->save_yourself_request = {[](SmsConn, SmPointer, int, Bool, int, Bool, Bool) {},
                                        data};
    callbacks->save_yourself_phase2_request = {
        [](SmsConn connection, SmPointer) { SmsSaveYourselfPhase2(connection); }, data};
    callbacks->save_yourself_done = {SaveYourselfDone, data};
    callbacks->close_connection = {CloseConnection, data};
    callbacks->set_properties = {SetProperties, data};
    callbacks->delete_properties = {DeleteProperties, data};
    callbacks->get_properties = {GetProperties, data};
    *mask = (1L << 10) - 1;  // every callback above
    return 1;
}

// The ICE connection of the client, once accepted; nullptr before.
IceConn Accept(IceListenObj listener) {
    IceAcceptStatus status;
    IceConn ice = IceAcceptConnection(listener, &status);
    if (ice == nullptr || status != IceAcceptSuccess) return nullptr;
    while (IceConnectionStatus(ice) == IceConnectPending) {
        if (IceProcessMessages(ice, nullptr, nullptr) != IceProcessMessagesSuccess) return nullptr;
    }
    return IceConnectionStatus(ice) == IceConnectAccepted ? ice : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: xsmp_session_manager TIMEOUT_MS\n");
        return 2;
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(std::atoi(argv[1]));
    std::signal(SIGUSR1, [](int) { endOfSessionAsked = 1; });

    Client client;
    char error[256] = "";
    if (!SmsInitialize("collatz-tests", "1.0", NewClient, &client, AcceptLocalClients, sizeof error,
                       error)) {
        std::fprintf(stderr, "xsmp_session_manager: %s\n", error);
        return 2;
    }
    _IceTransNoListen("tcp");
    int listenerCount = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&listenerCount, &listeners, sizeof error, error) ||
        listenerCount < 1) {
        std::fprintf(stderr, "xsmp_session_manager: %s\n", error);
        return 2;
    }
    IceListenObj listener = listeners[0];
    IceSetHostBasedAuthProc(listener, AcceptLocalClients);
    char* address = IceComposeNetworkIdList(1, &listener);
    std::printf("%s\n", address);
    std::fflush(stdout);
    std::free(address);

    IceConn ice = nullptr;
    while (!(client.saveDone && client.gone) && std::chrono::steady_clock::now() < deadline) {
        if (endOfSessionAsked && client.registered && !client.saveRequested) {
            SmsSaveYourself(client.connection, SmSaveBoth, True, SmInteractStyleNone, False);
            client.saveRequested = true;
            std::fprintf(stderr, "xsmp_session_manager: SaveYourself (shutdown) sent\n");
        }
        pollfd watched{ice ? IceConnectionNumber(ice) : IceGetListenConnectionNumber(listener),
                       POLLIN, 0};
        if (poll(&watched, 1, 50) <= 0) continue;
        if (ice == nullptr) {
            ice = Accept(listener);
        } else if (!client.gone &&
                   IceProcessMessages(ice, nullptr, nullptr) != IceProcessMessagesSuccess) {
            client.gone = true;  // it went without closing the session connection first
        }
        if (client.gone) break;
    }
    IceFreeListenObjs(listenerCount, listeners);
    const bool answered = client.saveDone && client.gone;
    if (!answered) {
        std::fprintf(stderr, "xsmp_session_manager: %s\n",
                     !client.registered ? "no client registered"
                     : !client.saveDone ? "the client did not answer SaveYourself"
                                        : "the client did not go");
    }
    return answered ? 0 : 1;
}
