// A script after the page's own that the join cannot escape: "n −" as it stands.
document.title = "n −";
