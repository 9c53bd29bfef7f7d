// The browser's fetch keeps its own deadline (remote_fetch_web.cpp): there is
// no client to stop from a watcher thread, so nothing of request_deadline.cpp
// is built for the web.
